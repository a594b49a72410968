      Zinsertr               7105

      _________Soll  ________Haben  Konto___  Nummer

