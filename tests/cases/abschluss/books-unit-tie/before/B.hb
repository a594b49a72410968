      B                      4000

      _________Soll  ________Haben  Konto___  Nummer

                          10.00 EUR  A              1
          5.00 CHF                 A              2
