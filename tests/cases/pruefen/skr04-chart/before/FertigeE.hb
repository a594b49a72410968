      FertigeE               1100

      _________Soll  ________Haben  Konto___  Nummer

