      Tantieme               6026

      _________Soll  ________Haben  Konto___  Nummer

