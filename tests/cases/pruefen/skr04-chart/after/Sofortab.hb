      Sofortab               6260

      _________Soll  ________Haben  Konto___  Nummer

