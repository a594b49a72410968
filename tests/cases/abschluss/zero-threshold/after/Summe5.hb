      Summe5                 1010

      _________Soll  ________Haben  Konto___  Nummer

                           0.01 DM
           0.005 DM
