      Haftungs               6824

      _________Soll  ________Haben  Konto___  Nummer

