      Fremdarb               6780

      _________Soll  ________Haben  Konto___  Nummer

