      A                      1000

      _________Soll  ________Haben  Konto___  Nummer

         10.00 CHF                 B              1
                           5.00 EUR  B              2
