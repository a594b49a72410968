      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

            120.00 EUR                    Bank      1
