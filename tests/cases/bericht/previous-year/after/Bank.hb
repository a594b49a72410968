      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

         2000.00 DM                 Kasse          4
         3000.00 DM                 Erloese        5
                        1200.00 DM  Miete          6
