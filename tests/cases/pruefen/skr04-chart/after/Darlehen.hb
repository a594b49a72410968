      Darlehen                940

      _________Soll  ________Haben  Konto___  Nummer

