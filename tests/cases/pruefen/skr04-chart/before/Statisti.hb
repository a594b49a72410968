      Statisti               4580

      _________Soll  ________Haben  Konto___  Nummer

