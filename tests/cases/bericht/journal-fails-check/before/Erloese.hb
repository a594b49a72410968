      Erloese                4200

      _________Soll  ________Haben  Konto___  Nummer

                         400.00 DM  Kasse          4
