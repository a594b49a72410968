      Erloese                4400

      _________Soll  ________Haben  Konto___  Nummer

                         150.00 DM
