      ErloeseV               4850

      _________Soll  ________Haben  Konto___  Nummer

