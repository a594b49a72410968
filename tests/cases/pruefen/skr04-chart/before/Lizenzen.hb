      Lizenzen                140

      _________Soll  ________Haben  Konto___  Nummer

