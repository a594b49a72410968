      Transpor               6760

      _________Soll  ________Haben  Konto___  Nummer

