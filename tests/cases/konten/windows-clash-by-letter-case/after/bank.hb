      bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

                          50.00 DM
