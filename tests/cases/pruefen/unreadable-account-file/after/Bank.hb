      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

          300.00 DM                 Erloese        2
