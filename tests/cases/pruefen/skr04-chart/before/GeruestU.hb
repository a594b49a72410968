      GeruestU                660

      _________Soll  ________Haben  Konto___  Nummer

