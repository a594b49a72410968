      Grundstu                200

      _________Soll  ________Haben  Konto___  Nummer

