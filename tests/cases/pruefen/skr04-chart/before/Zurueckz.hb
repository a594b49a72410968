      Zurueckz               1397

      _________Soll  ________Haben  Konto___  Nummer

