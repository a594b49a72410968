      1800                   1200

      _________Soll  ________Haben  Konto___  Nummer

                         50.00 EUR  Kasse          1  14.03.2026
