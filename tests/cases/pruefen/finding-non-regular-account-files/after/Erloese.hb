      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                         100.00 DM  Kasse          1
