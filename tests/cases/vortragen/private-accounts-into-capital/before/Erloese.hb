      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                        300.00 EUR  Kasse          4
