      Aufwendu                 96

      _________Soll  ________Haben  Konto___  Nummer

