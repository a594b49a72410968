      Buerobed               6815

      _________Soll  ________Haben  Konto___  Nummer

