      Steuerfr               4100

      _________Soll  ________Haben  Konto___  Nummer

