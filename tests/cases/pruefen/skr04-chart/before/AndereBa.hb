      AndereBa                260

      _________Soll  ________Haben  Konto___  Nummer

