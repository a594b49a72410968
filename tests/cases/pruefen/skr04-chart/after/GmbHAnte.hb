      GmbHAnte               1390

      _________Soll  ________Haben  Konto___  Nummer

