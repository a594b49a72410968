      Oekosteu               7678

      _________Soll  ________Haben  Konto___  Nummer

