      Bundesba               1790

      _________Soll  ________Haben  Konto___  Nummer

