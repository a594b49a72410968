      Rest                   1160

      _________Soll  ________Haben  Konto___  Nummer

            1.00 EUR
            4.00 DM
     99.00

   Summe 99.00 XX
   -
   .
