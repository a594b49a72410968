      Miete                  6310

      _________Soll  ________Haben  Konto___  Nummer

          500.00 DM                 Kasse          4
