      AnteileA                800

      _________Soll  ________Haben  Konto___  Nummer

