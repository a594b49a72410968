      Falsch                 8000

      _________Soll  ________Haben  Konto___  Nummer

           20.00 DM
