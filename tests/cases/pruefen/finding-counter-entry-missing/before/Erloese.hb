      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                         480.00 DM  Kasse          1
                         100.01 DM  Kasse          2
                          10.00 DM  Kasse          4
                           5.00 DM  Kasse          5
                           7.00 DM  Kasse         60
