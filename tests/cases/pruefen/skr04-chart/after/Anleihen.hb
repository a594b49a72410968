      Anleihen               3100

      _________Soll  ________Haben  Konto___  Nummer

