      ZinsenZu               7326

      _________Soll  ________Haben  Konto___  Nummer

