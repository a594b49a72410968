      Lnnergem               5420

      _________Soll  ________Haben  Konto___  Nummer

