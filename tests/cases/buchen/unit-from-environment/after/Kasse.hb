      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          5.00 DM                  Erloese        1
          7.00 EUR                 Erloese        2
           1.00 CHF                 Erloese        3  14.03.2026
