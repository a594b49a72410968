      Material               5000

      _________Soll  ________Haben  Konto___  Nummer

         800.00 EUR                 Bank           3
