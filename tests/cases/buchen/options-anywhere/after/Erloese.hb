      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                          5.00 CHF  Kasse          7  14.03.2026 Wechselgeld --Rest
