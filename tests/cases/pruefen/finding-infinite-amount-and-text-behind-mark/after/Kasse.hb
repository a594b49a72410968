      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          1e999 DM                  Erloese        1
