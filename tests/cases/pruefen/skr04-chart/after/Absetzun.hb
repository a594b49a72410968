      Absetzun               6231

      _________Soll  ________Haben  Konto___  Nummer

