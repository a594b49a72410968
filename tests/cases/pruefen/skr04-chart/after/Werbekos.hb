      Werbekos               6600

      _________Soll  ________Haben  Konto___  Nummer

