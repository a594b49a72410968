      Erloese                4400

      _________Soll  ________Haben  Konto___  Nummer

                         400.00 DM
