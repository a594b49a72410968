      Vorsteue               1407

      _________Soll  ________Haben  Konto___  Nummer

