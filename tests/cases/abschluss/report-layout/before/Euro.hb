      Euro                   1020

      _________Soll  ________Haben  Konto___  Nummer

                          2.675 EUR
