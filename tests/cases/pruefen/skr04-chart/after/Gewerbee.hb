      Gewerbee               7620

      _________Soll  ________Haben  Konto___  Nummer

