      HofUndWe                285

      _________Soll  ________Haben  Konto___  Nummer

