      Wrap32p1                  1

      _________Soll  ________Haben  Konto___  Nummer

