      Ruecklag               2940

      _________Soll  ________Haben  Konto___  Nummer

