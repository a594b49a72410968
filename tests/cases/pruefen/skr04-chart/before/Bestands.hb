      Bestands               4800

      _________Soll  ________Haben  Konto___  Nummer

