      InDauers               7318

      _________Soll  ________Haben  Konto___  Nummer

