      ErloeseK               4185

      _________Soll  ________Haben  Konto___  Nummer

