      Umsatzst               1420

      _________Soll  ________Haben  Konto___  Nummer

