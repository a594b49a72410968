      Eigenkap               2962

      _________Soll  ________Haben  Konto___  Nummer

