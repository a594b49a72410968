      Umsatzer               4400

      _________Soll  ________Haben  Konto___  Nummer

                         250.00 DM
