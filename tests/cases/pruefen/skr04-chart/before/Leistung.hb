      Leistung               5915

      _________Soll  ________Haben  Konto___  Nummer

