      Ertrag                 4400

      _________Soll  ________Haben  Konto___  Nummer

                          90.00 DM
