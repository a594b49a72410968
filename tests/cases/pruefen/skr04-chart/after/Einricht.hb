      Einricht                290

      _________Soll  ________Haben  Konto___  Nummer

