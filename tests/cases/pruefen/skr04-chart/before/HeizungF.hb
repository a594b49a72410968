      HeizungF               6323

      _________Soll  ________Haben  Konto___  Nummer

