      _________Soll  ________Haben  Konto___  Nummer

Soll      Haben
    7.00 DM
     3.00 DM
