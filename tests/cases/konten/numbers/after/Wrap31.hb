      Wrap31               -2147483648

      _________Soll  ________Haben  Konto___  Nummer

