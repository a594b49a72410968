      Atypisch                840

      _________Soll  ________Haben  Konto___  Nummer

