      Ausgleic               6440

      _________Soll  ________Haben  Konto___  Nummer

