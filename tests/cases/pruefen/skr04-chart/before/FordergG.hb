      FordergG               1281

      _________Soll  ________Haben  Konto___  Nummer

