      Gesetzli               2930

      _________Soll  ________Haben  Konto___  Nummer

