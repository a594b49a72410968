      Einzelwe               1246

      _________Soll  ________Haben  Konto___  Nummer

