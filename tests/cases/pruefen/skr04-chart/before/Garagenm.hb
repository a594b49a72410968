      Garagenm               6550

      _________Soll  ________Haben  Konto___  Nummer

