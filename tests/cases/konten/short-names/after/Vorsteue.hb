      Vorsteue               1570

      _________Soll  ________Haben  Konto___  Nummer

