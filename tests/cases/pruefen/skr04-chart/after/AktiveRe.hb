      AktiveRe               1900

      _________Soll  ________Haben  Konto___  Nummer

