      Kapitale               7630

      _________Soll  ________Haben  Konto___  Nummer

