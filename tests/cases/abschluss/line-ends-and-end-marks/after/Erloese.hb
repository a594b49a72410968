      Erloese                4400

      _________Soll  ________Haben  Konto___  Nummer

                          72.00 DM
