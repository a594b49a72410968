      Reinigun               6330

      _________Soll  ________Haben  Konto___  Nummer

