      Abschrei               4830

      _________Soll  ________Haben  Konto___  Nummer

