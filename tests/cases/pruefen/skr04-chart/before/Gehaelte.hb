      Gehaelte               6020

      _________Soll  ________Haben  Konto___  Nummer

