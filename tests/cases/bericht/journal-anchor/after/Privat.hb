      Privat                 2100

      _________Soll  ________Haben  Konto___  Nummer

         4500.00 DM                 Bank          23
         4500.00 DM                 Bank          38
