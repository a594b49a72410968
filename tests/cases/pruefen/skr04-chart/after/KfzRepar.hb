      KfzRepar               6540

      _________Soll  ________Haben  Konto___  Nummer

