      Verlust                6000

      _________Soll  ________Haben  Konto___  Nummer

         1.8e308 DM
