      InArbeit               1095

      _________Soll  ________Haben  Konto___  Nummer

