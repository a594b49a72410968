      DamnumDi               1940

      _________Soll  ________Haben  Konto___  Nummer

