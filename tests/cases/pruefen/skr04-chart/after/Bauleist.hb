      Bauleist               5910

      _________Soll  ________Haben  Konto___  Nummer

