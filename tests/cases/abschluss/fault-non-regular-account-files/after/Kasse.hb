      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          100.00 DM                 Erloese        1
