      Erloese                4200

      _________Soll  ________Haben  Konto___  Nummer

                       1000.00 EUR  Kasse          5
