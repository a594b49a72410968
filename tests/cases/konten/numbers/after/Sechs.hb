      Sechs                999999

      _________Soll  ________Haben  Konto___  Nummer

