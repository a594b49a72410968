      Inventur               1140

      _________Soll  ________Haben  Konto___  Nummer

31.12.1990 Inventur
