      Aufmerks               6643

      _________Soll  ________Haben  Konto___  Nummer

