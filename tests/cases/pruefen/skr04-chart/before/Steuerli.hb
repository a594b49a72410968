      Steuerli               6436

      _________Soll  ________Haben  Konto___  Nummer

