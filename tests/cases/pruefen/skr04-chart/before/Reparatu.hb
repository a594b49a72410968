      Reparatu               6450

      _________Soll  ________Haben  Konto___  Nummer

