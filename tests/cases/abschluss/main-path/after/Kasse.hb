      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          500.00 DM                 Erloese     4400
                         120.00 DM  Miete       6000
                          35.50 DM  Porto       6800
