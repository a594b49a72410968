      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          400.00 DM                 Darlehen       1
