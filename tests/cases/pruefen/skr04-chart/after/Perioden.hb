      Perioden               4960

      _________Soll  ________Haben  Konto___  Nummer

