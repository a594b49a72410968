      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

                           2.00 DM  Kasse          1
