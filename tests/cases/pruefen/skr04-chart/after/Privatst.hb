      Privatst               2150

      _________Soll  ________Haben  Konto___  Nummer

