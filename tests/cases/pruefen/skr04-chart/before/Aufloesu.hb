      Aufloesu               1481

      _________Soll  ________Haben  Konto___  Nummer

