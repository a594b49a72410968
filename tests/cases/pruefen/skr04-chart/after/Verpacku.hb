      Verpacku               6710

      _________Soll  ________Haben  Konto___  Nummer

