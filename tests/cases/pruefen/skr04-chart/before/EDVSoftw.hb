      EDVSoftw                135

      _________Soll  ________Haben  Konto___  Nummer

