      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          480.00 DM                 Erloese        1

                         300.00 DM  Bank           3
Summe 12.50 DM
                         480.00 DM  Erloese        5
                         480.00 DM  Erloese        6
           10.00 DM                 Bank           7
           25.00 DM                 Bank           4
          480.00 DM                 Erloese        1
