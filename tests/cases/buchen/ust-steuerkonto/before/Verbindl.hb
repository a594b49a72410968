      Verbindl               3300

      _________Soll  ________Haben  Konto___  Nummer

