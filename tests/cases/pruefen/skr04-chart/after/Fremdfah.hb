      Fremdfah               6595

      _________Soll  ________Haben  Konto___  Nummer

