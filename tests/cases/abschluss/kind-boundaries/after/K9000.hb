      K9000                  9000

      _________Soll  ________Haben  Konto___  Nummer

                          30.00 DM
