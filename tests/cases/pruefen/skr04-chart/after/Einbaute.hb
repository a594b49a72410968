      Einbaute                680

      _________Soll  ________Haben  Konto___  Nummer

