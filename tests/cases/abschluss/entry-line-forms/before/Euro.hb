      Euro                   1120

      _________Soll  ________Haben  Konto___  Nummer

12.50EUR
