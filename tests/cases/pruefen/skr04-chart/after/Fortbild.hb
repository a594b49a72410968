      Fortbild               6821

      _________Soll  ________Haben  Konto___  Nummer

