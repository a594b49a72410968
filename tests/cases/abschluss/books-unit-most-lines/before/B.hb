      B                      4000

      _________Soll  ________Haben  Konto___  Nummer

                           2.00 EUR
                           3.00 EUR
