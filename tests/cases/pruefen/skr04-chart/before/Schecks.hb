      Schecks                1550

      _________Soll  ________Haben  Konto___  Nummer

