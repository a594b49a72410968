      Privat                 2100

      _________Soll  ________Haben  Konto___  Nummer

