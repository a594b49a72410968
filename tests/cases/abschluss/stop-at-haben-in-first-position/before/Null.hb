      Null                   1010

Haben und Soll
      _________Soll  ________Haben  Konto___  Nummer

           10.00 DM
