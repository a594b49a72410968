      Sieben               1234567

      _________Soll  ________Haben  Konto___  Nummer

