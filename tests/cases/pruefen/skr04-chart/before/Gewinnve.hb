      Gewinnve               3620

      _________Soll  ________Haben  Konto___  Nummer

