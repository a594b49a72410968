      AndereGe               2960

      _________Soll  ________Haben  Konto___  Nummer

