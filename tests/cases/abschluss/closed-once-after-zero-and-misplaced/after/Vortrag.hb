      Vortrag                9000

      _________Soll  ________Haben  Konto___  Nummer

          500.00 DM
                         500.00 DM
