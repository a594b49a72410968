      Falsch                 8000

      _________Soll  ________Haben  Konto___  Nummer

           0.004 DM
