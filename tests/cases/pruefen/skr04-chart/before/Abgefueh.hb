      Abgefueh               7392

      _________Soll  ________Haben  Konto___  Nummer

