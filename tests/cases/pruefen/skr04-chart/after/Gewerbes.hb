      Gewerbes               3030

      _________Soll  ________Haben  Konto___  Nummer

