      Zeitschr               6820

      _________Soll  ________Haben  Konto___  Nummer

