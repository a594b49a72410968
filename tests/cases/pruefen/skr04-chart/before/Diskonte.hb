      Diskonte               7130

      _________Soll  ________Haben  Konto___  Nummer

