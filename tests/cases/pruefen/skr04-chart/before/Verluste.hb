      Verluste               6900

      _________Soll  ________Haben  Konto___  Nummer

