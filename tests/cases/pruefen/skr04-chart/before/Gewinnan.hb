      Gewinnan               7008

      _________Soll  ________Haben  Konto___  Nummer

