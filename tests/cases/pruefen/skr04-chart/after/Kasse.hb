      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

         5000.00 DM                 Festkapi       1
         1190.00 DM                 Umsatzerloese       3
                          86.40 DM  Telefon        9
                          12.60 DM  Porto         10
          480.00 DM                 Erloese       14
                        1000.00 DM  Bank          15
                         210.00 DM  Heizung       18
