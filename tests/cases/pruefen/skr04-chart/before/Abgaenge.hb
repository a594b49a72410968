      Abgaenge               4857

      _________Soll  ________Haben  Konto___  Nummer

