      Sonderpo               2980

      _________Soll  ________Haben  Konto___  Nummer

