      Bank Zw               1210

      _________Soll  ________Haben  Konto___  Nummer

