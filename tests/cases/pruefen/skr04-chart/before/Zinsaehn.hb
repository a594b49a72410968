      Zinsaehn               7120

      _________Soll  ________Haben  Konto___  Nummer

