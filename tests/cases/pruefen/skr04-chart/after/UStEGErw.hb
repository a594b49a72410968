      UStEGErw               3834

      _________Soll  ________Haben  Konto___  Nummer

