      Freiwill               6060

      _________Soll  ________Haben  Konto___  Nummer

