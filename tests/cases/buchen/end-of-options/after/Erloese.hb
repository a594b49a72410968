      Erloese                8400

      _________Soll  ________Haben  Konto___  Nummer

                          5.00 EUR  Kasse          3  14.03.2026 --nummer 4
