      Anspruec               1378

      _________Soll  ________Haben  Konto___  Nummer

