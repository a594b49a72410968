      Gegenkon               1219

      _________Soll  ________Haben  Konto___  Nummer

