      Erloese                8400

      _________Soll  ________Haben  Konto___  Nummer

