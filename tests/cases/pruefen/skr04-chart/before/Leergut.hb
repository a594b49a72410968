      Leergut                5820

      _________Soll  ________Haben  Konto___  Nummer

