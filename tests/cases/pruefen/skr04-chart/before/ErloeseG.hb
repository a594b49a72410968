      ErloeseG               4186

      _________Soll  ________Haben  Konto___  Nummer

