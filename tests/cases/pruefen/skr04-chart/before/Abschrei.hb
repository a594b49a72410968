      Abschrei               6200

      _________Soll  ________Haben  Konto___  Nummer

