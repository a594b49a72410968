      WBForder               1276

      _________Soll  ________Haben  Konto___  Nummer

