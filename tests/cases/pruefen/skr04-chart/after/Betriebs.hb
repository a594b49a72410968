      Betriebs                470

      _________Soll  ________Haben  Konto___  Nummer

