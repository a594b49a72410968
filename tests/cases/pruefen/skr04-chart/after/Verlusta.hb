      Verlusta               2060

      _________Soll  ________Haben  Konto___  Nummer

