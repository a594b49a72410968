      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

                          0.50 EUR  Erloese        1  14.03.2026
