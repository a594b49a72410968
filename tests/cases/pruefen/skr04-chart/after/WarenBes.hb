      WarenBes               1140

      _________Soll  ________Haben  Konto___  Nummer

