      Ingangse                 95

      _________Soll  ________Haben  Konto___  Nummer

