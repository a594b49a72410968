      KostenDe               6700

      _________Soll  ________Haben  Konto___  Nummer

