      Erloessc               4700

      _________Soll  ________Haben  Konto___  Nummer

