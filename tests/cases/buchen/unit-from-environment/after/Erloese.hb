      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                          5.00 DM   Kasse          1
                           3.00 DM  Kasse          2
                          1.00 CHF  Kasse          3  14.03.2026
