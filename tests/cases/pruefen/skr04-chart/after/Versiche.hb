      Versiche               4970

      _________Soll  ________Haben  Konto___  Nummer

