      Beitraeg               6120

      _________Soll  ________Haben  Konto___  Nummer

