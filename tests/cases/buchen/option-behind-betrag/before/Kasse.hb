      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          2.00 DM                  Bank           1
