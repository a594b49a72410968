      Vortrag                9000

      _________Soll  ________Haben  Konto___  Nummer

