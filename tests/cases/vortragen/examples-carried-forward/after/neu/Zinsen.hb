      Zinsen                 7300

      _________Soll  ________Haben  Konto___  Nummer

