      KfzKoste               6590

      _________Soll  ________Haben  Konto___  Nummer

