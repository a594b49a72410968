      Koerpers               1450

      _________Soll  ________Haben  Konto___  Nummer

