      Kilomete               6668

      _________Soll  ________Haben  Konto___  Nummer

