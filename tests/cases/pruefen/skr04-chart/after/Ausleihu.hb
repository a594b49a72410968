      Ausleihu                810

      _________Soll  ________Haben  Konto___  Nummer

