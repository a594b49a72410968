      Zinsen                 2650

      _________Soll  ________Haben  Konto___  Nummer

