      -n                        5

      _________Soll  ________Haben  Konto___  Nummer

