      AufwandF               6790

      _________Soll  ________Haben  Konto___  Nummer

