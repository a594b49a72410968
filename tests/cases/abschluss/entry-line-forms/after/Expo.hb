      Expo                   1170

      _________Soll  ________Haben  Konto___  Nummer

1e3 DM
12.5E+X
