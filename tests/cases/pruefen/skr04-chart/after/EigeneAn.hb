      EigeneAn               1505

      _________Soll  ________Haben  Konto___  Nummer

