      Eingefor               1299

      _________Soll  ________Haben  Konto___  Nummer

