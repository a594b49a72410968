      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                          80.00 DM
