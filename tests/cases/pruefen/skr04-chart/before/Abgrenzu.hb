      Abgrenzu               1950

      _________Soll  ________Haben  Konto___  Nummer

