      Konzessi                100

      _________Soll  ________Haben  Konto___  Nummer

