      Ohne

      _________Soll  ________Haben  Konto___  Nummer

