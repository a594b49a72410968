      Gewerbli                120

      _________Soll  ________Haben  Konto___  Nummer

