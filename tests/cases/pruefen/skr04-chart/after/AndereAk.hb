      AndereAk               4820

      _________Soll  ________Haben  Konto___  Nummer

