      Anrechen               7634

      _________Soll  ________Haben  Konto___  Nummer

