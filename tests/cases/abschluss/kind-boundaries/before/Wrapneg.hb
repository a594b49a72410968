      Wrapneg              2147483648

      _________Soll  ________Haben  Konto___  Nummer

           40.00 DM
