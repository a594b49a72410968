      LZBGutha               1780

      _________Soll  ________Haben  Konto___  Nummer

