      Loehne                 6010

      _________Soll  ________Haben  Konto___  Nummer

