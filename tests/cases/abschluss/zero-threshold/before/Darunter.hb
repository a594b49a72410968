      Darunter               4000

      _________Soll  ________Haben  Konto___  Nummer

                     0.004999999999999999 DM
