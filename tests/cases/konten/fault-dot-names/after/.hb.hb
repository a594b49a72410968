      .hb                       4

      _________Soll  ________Haben  Konto___  Nummer

