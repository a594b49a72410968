      FahrtenW               6690

      _________Soll  ________Haben  Konto___  Nummer

