      Miete                  6000

      _________Soll  ________Haben  Konto___  Nummer

          300.00 DM                 Kasse          2
