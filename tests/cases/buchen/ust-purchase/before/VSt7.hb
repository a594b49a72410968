      VSt7                   1401

      _________Soll  ________Haben  Konto___  Nummer

