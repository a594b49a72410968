      Nachlsse               5727

      _________Soll  ________Haben  Konto___  Nummer

