      Nebenkos               6855

      _________Soll  ________Haben  Konto___  Nummer

