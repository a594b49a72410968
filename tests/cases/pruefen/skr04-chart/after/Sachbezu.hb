      Sachbezu               4941

      _________Soll  ________Haben  Konto___  Nummer

