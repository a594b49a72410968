      Pauschal               1248

      _________Soll  ________Haben  Konto___  Nummer

