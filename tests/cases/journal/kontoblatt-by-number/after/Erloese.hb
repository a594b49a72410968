      Erloese                  4000

      _________Soll  ________Haben  Konto___  Nummer
