      Investit               4975

      _________Soll  ________Haben  Konto___  Nummer

