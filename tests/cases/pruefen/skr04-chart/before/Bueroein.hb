      Bueroein                650

      _________Soll  ________Haben  Konto___  Nummer

