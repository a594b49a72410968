      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

          100.00 DM                 Kasse         42
