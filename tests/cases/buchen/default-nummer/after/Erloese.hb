      Erloese                8400

      _________Soll  ________Haben  Konto___  Nummer

                          1.00 EUR  Kasse         14  14.03.2026
