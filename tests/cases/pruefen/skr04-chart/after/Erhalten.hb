      Erhalten               1190

      _________Soll  ________Haben  Konto___  Nummer

