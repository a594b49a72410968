      Steuerru               3020

      _________Soll  ________Haben  Konto___  Nummer

