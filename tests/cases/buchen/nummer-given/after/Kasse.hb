      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          100.00 DM                 Bank          42
          480.50 DM                 Erloese        7  14.03.2026
