      Gross                  1000

      _________Soll  ________Haben  Konto___  Nummer

      12345678.90 DM
