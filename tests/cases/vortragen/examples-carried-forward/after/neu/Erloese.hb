      Erloese                4200

      _________Soll  ________Haben  Konto___  Nummer

