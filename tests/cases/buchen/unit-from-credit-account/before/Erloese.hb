      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                           3.00 CHF  Bank   1
