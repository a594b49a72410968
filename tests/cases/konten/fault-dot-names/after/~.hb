      ~                         6

      _________Soll  ________Haben  Konto___  Nummer

