      Agenturw               1375

      _________Soll  ________Haben  Konto___  Nummer

