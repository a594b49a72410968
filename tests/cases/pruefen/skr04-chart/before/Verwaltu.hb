      Verwaltu               6992

      _________Soll  ________Haben  Konto___  Nummer

