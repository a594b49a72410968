      Ausseror               7400

      _________Soll  ________Haben  Konto___  Nummer

