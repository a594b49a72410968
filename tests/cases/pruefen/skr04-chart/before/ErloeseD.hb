      ErloeseD               4180

      _________Soll  ________Haben  Konto___  Nummer

