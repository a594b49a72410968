      Komma                  1100

      _________Soll  ________Haben  Konto___  Nummer

12.50
Summe 12.50 DM
12,50 DM
