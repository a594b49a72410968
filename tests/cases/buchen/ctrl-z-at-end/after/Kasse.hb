      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

            2.00 DM                 Erloese        2  14.03.2026
