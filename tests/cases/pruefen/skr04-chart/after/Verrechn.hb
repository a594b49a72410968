      Verrechn               1485

      _________Soll  ________Haben  Konto___  Nummer

