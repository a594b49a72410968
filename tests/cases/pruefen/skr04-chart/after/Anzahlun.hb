      Anzahlun                170

      _________Soll  ________Haben  Konto___  Nummer

