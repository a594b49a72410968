      EinkaufV               5100

      _________Soll  ________Haben  Konto___  Nummer

