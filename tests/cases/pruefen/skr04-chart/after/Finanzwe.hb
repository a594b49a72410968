      Finanzwe               1520

      _________Soll  ________Haben  Konto___  Nummer

