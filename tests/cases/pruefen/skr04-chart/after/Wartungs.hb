      Wartungs               6495

      _________Soll  ________Haben  Konto___  Nummer

