      Bezugsne               5800

      _________Soll  ________Haben  Konto___  Nummer

