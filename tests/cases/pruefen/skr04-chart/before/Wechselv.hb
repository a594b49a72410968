      Wechselv               3350

      _________Soll  ________Haben  Konto___  Nummer

