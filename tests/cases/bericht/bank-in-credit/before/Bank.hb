      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

                        800.00 EUR  Material       3
