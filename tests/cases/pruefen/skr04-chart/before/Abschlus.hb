      Abschlus               6827

      _________Soll  ________Haben  Konto___  Nummer

