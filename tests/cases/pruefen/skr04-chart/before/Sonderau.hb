      Sonderau               2200

      _________Soll  ________Haben  Konto___  Nummer

