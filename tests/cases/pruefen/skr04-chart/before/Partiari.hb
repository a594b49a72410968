      Partiari               3540

      _________Soll  ________Haben  Konto___  Nummer

