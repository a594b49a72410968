      Miete                  6310

      _________Soll  ________Haben  Konto___  Nummer

          800.00 DM                 Bank           8
