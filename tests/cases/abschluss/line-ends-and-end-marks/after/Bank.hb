      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

           20.00 DM
      7.00DM
