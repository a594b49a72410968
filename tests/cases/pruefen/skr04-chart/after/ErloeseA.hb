      ErloeseA               4310

      _________Soll  ________Haben  Konto___  Nummer

