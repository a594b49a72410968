      Garagen                 270

      _________Soll  ________Haben  Konto___  Nummer

