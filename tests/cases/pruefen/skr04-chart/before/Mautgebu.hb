      Mautgebu               6580

      _________Soll  ________Haben  Konto___  Nummer

