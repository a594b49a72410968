      Riesig                 1010

      _________Soll  ________Haben  Konto___  Nummer

                     1234567890.12 DM
