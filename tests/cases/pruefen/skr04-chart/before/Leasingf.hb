      Leasingf               6560

      _________Soll  ________Haben  Konto___  Nummer

