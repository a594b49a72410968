      Geschaef                150

      _________Soll  ________Haben  Konto___  Nummer

