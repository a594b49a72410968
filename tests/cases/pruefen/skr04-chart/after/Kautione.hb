      Kautione               1350

      _________Soll  ________Haben  Konto___  Nummer

