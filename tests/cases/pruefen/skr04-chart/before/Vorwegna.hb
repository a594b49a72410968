      Vorwegna               6275

      _________Soll  ________Haben  Konto___  Nummer

