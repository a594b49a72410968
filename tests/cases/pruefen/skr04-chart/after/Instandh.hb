      Instandh               6335

      _________Soll  ________Haben  Konto___  Nummer

