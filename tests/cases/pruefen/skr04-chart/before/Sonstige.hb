      Sonstige                560

      _________Soll  ________Haben  Konto___  Nummer

