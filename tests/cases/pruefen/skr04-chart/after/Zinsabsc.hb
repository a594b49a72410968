      Zinsabsc               7635

      _________Soll  ________Haben  Konto___  Nummer

