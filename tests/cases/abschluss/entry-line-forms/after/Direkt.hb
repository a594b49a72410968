      Direkt                 1110

      _________Soll  ________Haben  Konto___  Nummer

12.50DM
