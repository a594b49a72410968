      Miete                  6310

      _________Soll  ________Haben  Konto___  Nummer

         3000.00 DM                 Bank           5
