      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          2.00 DM                  Bank           1
           1.00 EUR                 Bank           2  14.03.2026
