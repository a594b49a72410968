      Maxint               2147483647

      _________Soll  ________Haben  Konto___  Nummer

            1.00 DM
