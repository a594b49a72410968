      Maschine                440

      _________Soll  ________Haben  Konto___  Nummer

