      Aehnlich                130

      _________Soll  ________Haben  Konto___  Nummer

