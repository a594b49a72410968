      Finanzmi               1890

      _________Soll  ________Haben  Konto___  Nummer

