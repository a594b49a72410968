      Ausgangs               6740

      _________Soll  ________Haben  Konto___  Nummer

