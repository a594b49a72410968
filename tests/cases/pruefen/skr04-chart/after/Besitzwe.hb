      Besitzwe               1266

      _________Soll  ________Haben  Konto___  Nummer

