      Nullen                   42

      _________Soll  ________Haben  Konto___  Nummer

