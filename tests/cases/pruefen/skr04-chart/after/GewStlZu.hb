      GewStlZu               6318

      _________Soll  ________Haben  Konto___  Nummer

