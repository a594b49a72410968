      Versorgu               6150

      _________Soll  ________Haben  Konto___  Nummer

