      Kaufleas               6250

      _________Soll  ________Haben  Konto___  Nummer

