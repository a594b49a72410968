      A                      1000

      _________Soll  ________Haben  Konto___  Nummer

           0.005 DM                 E              1
