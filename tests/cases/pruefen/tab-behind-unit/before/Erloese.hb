      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                         480.00 DM  Kasse          1
