      Anlagena               4855

      _________Soll  ________Haben  Konto___  Nummer

