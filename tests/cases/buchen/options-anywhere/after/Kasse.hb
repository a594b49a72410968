      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

           5.00 CHF                 Erloese        7  14.03.2026 Wechselgeld --Rest
