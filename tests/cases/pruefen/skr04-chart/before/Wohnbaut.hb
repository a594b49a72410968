      Wohnbaut                300

      _________Soll  ________Haben  Konto___  Nummer

