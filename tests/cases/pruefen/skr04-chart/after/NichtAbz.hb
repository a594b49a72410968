      NichtAbz               5600

      _________Soll  ________Haben  Konto___  Nummer

