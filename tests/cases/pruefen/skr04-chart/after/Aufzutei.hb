      Aufzutei               1410

      _________Soll  ________Haben  Konto___  Nummer

