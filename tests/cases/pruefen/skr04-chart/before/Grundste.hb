      Grundste               7680

      _________Soll  ________Haben  Konto___  Nummer

