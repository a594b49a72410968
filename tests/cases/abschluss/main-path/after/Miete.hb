      Miete                  6000

      _________Soll  ________Haben  Konto___  Nummer

          120.00 DM                 Kasse       1000
