      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                         480.00 DM  Kasse          1
                          12.50 DM  Kasse          2
           60.00 DM                 Kasse          3
                           5.00 EUR Kasse          4
