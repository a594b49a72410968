      Fabrikba                250

      _________Soll  ________Haben  Konto___  Nummer

