      Genossen                980

      _________Soll  ________Haben  Konto___  Nummer

