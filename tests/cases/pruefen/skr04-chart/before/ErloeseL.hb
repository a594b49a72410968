      ErloeseL               4520

      _________Soll  ________Haben  Konto___  Nummer

