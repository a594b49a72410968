      B                      1100

      _________Soll  ________Haben  Konto___  Nummer

           0.005 DM                 E              2
