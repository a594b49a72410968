      Diskonta               7340

      _________Soll  ________Haben  Konto___  Nummer

