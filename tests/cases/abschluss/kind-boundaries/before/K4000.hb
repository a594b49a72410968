      K4000                  4000

      _________Soll  ________Haben  Konto___  Nummer

                         200.00 DM
