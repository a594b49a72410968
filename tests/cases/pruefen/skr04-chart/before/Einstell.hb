      Einstell               6920

      _________Soll  ________Haben  Konto___  Nummer

