      Gesellsc               2020

      _________Soll  ________Haben  Konto___  Nummer

