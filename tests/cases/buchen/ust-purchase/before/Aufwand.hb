      Aufwand                6300

      _________Soll  ________Haben  Konto___  Nummer

