      AndereBe                850

      _________Soll  ________Haben  Konto___  Nummer

