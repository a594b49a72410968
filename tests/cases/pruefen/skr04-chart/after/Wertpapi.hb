      Wertpapi                900

      _________Soll  ________Haben  Konto___  Nummer

