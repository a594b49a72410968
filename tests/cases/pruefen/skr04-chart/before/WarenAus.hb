      WarenAus               5560

      _________Soll  ________Haben  Konto___  Nummer

