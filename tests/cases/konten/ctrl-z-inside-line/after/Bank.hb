      Bank                     12

      _________Soll  ________Haben  Konto___  Nummer

