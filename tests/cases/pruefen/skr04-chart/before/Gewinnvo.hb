      Gewinnvo               2970

      _________Soll  ________Haben  Konto___  Nummer

