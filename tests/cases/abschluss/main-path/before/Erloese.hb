      Erloese                4400

      _________Soll  ________Haben  Konto___  Nummer

                         500.00 DM  Kasse       1000
