      Privat                 2100

      _________Soll  ________Haben  Konto___  Nummer

         9000.00 DM                 Vortrag        5  Saldenvortrag
