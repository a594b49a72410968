      K9100                  9100

      _________Soll  ________Haben  Konto___  Nummer

                           7.25 EUR
