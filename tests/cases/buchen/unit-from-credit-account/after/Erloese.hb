      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                           3.00 CHF  Bank   1
                          1.00 CHF  Kasse          2  14.03.2026
