      Kapital                2000

      _________Soll  ________Haben  Konto___  Nummer

