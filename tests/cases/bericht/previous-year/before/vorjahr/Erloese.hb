      Erloese                4200

      _________Soll  ________Haben  Konto___  Nummer

                        2000.00 DM  Kasse          3
