      Leer                   1500

      _________Soll  ________Haben  Konto___  Nummer

