      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          480.00 DM                 Erloese        1
          100.00 DM                 Forderungen       2
