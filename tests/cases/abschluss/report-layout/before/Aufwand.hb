      Aufwand                6000

      _________Soll  ________Haben  Konto___  Nummer

      1222222208.03 DM
