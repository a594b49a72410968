      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

                           2.00 DM  Kasse          1
                          1.00 EUR  Kasse          2  14.03.2026
