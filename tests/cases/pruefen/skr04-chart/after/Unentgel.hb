      Unentgel               2130

      _________Soll  ________Haben  Konto___  Nummer

