      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

           1.00 CHF                 Erloese        2  14.03.2026
