      Sonderab               6241

      _________Soll  ________Haben  Konto___  Nummer

