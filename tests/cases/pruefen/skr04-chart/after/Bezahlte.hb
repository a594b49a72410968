      Bezahlte               1433

      _________Soll  ________Haben  Konto___  Nummer

