      Nachsteu               3832

      _________Soll  ________Haben  Konto___  Nummer

