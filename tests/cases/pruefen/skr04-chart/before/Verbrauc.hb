      Verbrauc               7675

      _________Soll  ________Haben  Konto___  Nummer

