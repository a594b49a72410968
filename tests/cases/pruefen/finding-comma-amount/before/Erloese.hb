      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                          12.50 DM  Kasse          1
                         100.50 DM  Kasse          2
