      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          480.00 DM                 Erloese        1
          100.00 DM                 Erloese        2
           50.00 DM                 Erloese        3
           20.00 DM
           30.00 DM                 Erloese
           10.00 DM                 Erloese        4
           10.00 DM                 Erloese        4
                           5.00 DM  Erloese        5
            7.00 DM                 Erloese        6
