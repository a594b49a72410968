      Gezeichn               2900

      _________Soll  ________Haben  Konto___  Nummer

