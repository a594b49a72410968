      FordergL               1290

      _________Soll  ________Haben  Konto___  Nummer

