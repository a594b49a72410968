      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

           5.00 EUR                 Erloese        3  14.03.2026 --nummer 4
