      Nachtrae               1396

      _________Soll  ________Haben  Konto___  Nummer

