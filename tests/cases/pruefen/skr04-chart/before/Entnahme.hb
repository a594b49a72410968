      Entnahme               4605

      _________Soll  ________Haben  Konto___  Nummer

