      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

         119.00 EUR                 Umsatzer       1  14.03.2026 Barverkauf
