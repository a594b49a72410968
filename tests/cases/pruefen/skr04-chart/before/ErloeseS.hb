      ErloeseS               4844

      _________Soll  ________Haben  Konto___  Nummer

