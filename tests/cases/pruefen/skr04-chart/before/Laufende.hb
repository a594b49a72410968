      Laufende               6530

      _________Soll  ________Haben  Konto___  Nummer

