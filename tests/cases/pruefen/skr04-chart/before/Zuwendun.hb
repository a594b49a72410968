      Zuwendun               2250

      _________Soll  ________Haben  Konto___  Nummer

