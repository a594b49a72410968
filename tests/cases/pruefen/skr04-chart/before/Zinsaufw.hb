      Zinsaufw               7305

      _________Soll  ________Haben  Konto___  Nummer

