      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

                        1200.00 DM  Miete          2
          300.00 DM                 Kasse          3
          900.00 DM                 Erloese        4
                          10.00 DM  Kasse          7
                          25.00 DM  Kasse          4
