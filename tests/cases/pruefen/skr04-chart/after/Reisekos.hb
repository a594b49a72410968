      Reisekos               6650

      _________Soll  ________Haben  Konto___  Nummer

