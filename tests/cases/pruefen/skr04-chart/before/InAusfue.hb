      InAusfue               1090

      _________Soll  ________Haben  Konto___  Nummer

