      FreiInBi               3570

      _________Soll  ________Haben  Konto___  Nummer

