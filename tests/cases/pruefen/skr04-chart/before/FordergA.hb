      FordergA               1217

      _________Soll  ________Haben  Konto___  Nummer

