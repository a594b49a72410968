      PKW                     520

      _________Soll  ________Haben  Konto___  Nummer

