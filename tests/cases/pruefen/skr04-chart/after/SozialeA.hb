      SozialeA               6100

      _________Soll  ________Haben  Konto___  Nummer

