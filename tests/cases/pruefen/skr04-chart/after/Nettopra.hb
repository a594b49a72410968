      Nettopra               6410

      _________Soll  ________Haben  Konto___  Nummer

