      Steuerue               1435

      _________Soll  ________Haben  Konto___  Nummer

