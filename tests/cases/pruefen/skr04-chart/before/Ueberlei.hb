      Ueberlei               1498

      _________Soll  ________Haben  Konto___  Nummer

