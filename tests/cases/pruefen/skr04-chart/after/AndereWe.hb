      AndereWe               1525

      _________Soll  ________Haben  Konto___  Nummer

