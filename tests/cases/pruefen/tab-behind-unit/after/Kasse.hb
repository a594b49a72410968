      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          480.00 DM	Erloese        1
