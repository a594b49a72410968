      VortragA               2979

      _________Soll  ________Haben  Konto___  Nummer

