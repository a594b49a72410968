      Steuerza               3854

      _________Soll  ________Haben  Konto___  Nummer

