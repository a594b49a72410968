      Unsinn                 8100

      _________Soll  ________Haben  Konto___  Nummer

           1e999 DM
                          1e999 DM
