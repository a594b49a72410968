      Kalkulat               6970

      _________Soll  ________Haben  Konto___  Nummer

