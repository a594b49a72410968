      WechselA               1230

      _________Soll  ________Haben  Konto___  Nummer

