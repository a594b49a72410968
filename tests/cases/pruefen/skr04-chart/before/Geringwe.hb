      Geringwe                670

      _________Soll  ________Haben  Konto___  Nummer

