      Fahrtkos               6090

      _________Soll  ________Haben  Konto___  Nummer

