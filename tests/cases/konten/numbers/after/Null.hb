      Null                      0

      _________Soll  ________Haben  Konto___  Nummer

