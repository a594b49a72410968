      Satzungs               2950

      _________Soll  ________Haben  Konto___  Nummer

