      FahrtenZ               6688

      _________Soll  ________Haben  Konto___  Nummer

