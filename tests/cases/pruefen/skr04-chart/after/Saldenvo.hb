      Saldenvo               9000

      _________Soll  ________Haben  Konto___  Nummer

                         300.00 DM  Bank          22
