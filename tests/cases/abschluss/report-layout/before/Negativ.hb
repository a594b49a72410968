      Negativ              -1234567

      _________Soll  ________Haben  Konto___  Nummer

                           3.00 DM
