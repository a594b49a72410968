      Mietleas               6498

      _________Soll  ________Haben  Konto___  Nummer

