      Erloese                8400

      _________Soll  ________Haben  Konto___  Nummer

            0.50 DM                 Kasse          1
