      Technisc                400

      _________Soll  ________Haben  Konto___  Nummer

