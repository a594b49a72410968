      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

                           0.50 DM  Erloese        1
