      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

                           0.10 DM  Kasse          1
                           0.20 DM  Kasse          2
            0.30 DM                 Kasse          3
