      Zweifelh               1240

      _________Soll  ________Haben  Konto___  Nummer

