      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                          40.00 DM  Post      1300
