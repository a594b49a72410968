      Geldtran               1460

      _________Soll  ________Haben  Konto___  Nummer

