      Fahrzeug               6500

      _________Soll  ________Haben  Konto___  Nummer

