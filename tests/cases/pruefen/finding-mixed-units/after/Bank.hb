      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

          300.00 DM                 Kasse          2
                          20.00 EUR Kasse          3
