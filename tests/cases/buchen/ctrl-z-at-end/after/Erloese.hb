      Erloese                8400

      _________Soll  ________Haben  Konto___  Nummer

                           1.00 DM  Kasse          1
                           2.00 DM  Kasse          2  14.03.2026
