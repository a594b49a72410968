      Herstell               6990

      _________Soll  ________Haben  Konto___  Nummer

