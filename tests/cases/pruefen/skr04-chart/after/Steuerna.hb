      Steuerna               7640

      _________Soll  ________Haben  Konto___  Nummer

