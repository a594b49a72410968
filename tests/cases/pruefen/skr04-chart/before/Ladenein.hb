      Ladenein                640

      _________Soll  ________Haben  Konto___  Nummer

