      Material               5000

      _________Soll  ________Haben  Konto___  Nummer

