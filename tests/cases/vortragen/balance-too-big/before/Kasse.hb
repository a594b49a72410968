      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

10000000000000.00 DM
