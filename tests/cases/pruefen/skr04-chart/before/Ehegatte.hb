      Ehegatte               6050

      _________Soll  ________Haben  Konto___  Nummer

