      Abziehba               1400

      _________Soll  ________Haben  Konto___  Nummer

