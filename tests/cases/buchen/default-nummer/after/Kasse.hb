      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

           1.00 EUR                 Erloese       14  14.03.2026
