      Erloese                4400

      _________Soll  ________Haben  Konto___  Nummer

                         130.00 DM
