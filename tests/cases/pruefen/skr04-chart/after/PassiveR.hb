      PassiveR               3900

      _________Soll  ________Haben  Konto___  Nummer

