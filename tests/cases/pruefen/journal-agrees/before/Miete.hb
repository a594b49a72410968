      Miete                  6000

      _________Soll  ________Haben  Konto___  Nummer

         1200.00 DM                 Bank           2
