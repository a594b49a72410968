      Verwendu               4630

      _________Soll  ________Haben  Konto___  Nummer

