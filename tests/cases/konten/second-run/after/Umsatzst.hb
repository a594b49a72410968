      Umsatzst               3806

      _________Soll  ________Haben  Konto___  Nummer

