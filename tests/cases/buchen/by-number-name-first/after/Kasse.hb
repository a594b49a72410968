      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

          50.00 EUR                 1800           1  14.03.2026
