      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

