      Mietaufw               4210

      _________Soll  ________Haben  Konto___  Nummer

