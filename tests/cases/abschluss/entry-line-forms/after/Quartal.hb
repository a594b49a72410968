      Quartal                1130

      _________Soll  ________Haben  Konto___  Nummer

2. Quartal
