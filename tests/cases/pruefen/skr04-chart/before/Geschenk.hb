      Geschenk               6610

      _________Soll  ________Haben  Konto___  Nummer

