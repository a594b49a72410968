      Vorabaus               7790

      _________Soll  ________Haben  Konto___  Nummer

