      UStForde               1421

      _________Soll  ________Haben  Konto___  Nummer

