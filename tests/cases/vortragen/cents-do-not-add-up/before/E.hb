      E                      4000

      _________Soll  ________Haben  Konto___  Nummer

                           0.01 DM  A              1
