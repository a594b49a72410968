1050 Zahl

      _________Soll  ________Haben  Konto___  Nummer

                           6.00 DM
