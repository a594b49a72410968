      InRechnu               3851

      _________Soll  ________Haben  Konto___  Nummer

