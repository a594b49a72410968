      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

         100.00 EUR                 Erl19          1  10.03.2026 RE-1 Rechnung 1
          20.00 EUR                 USt19          2  10.03.2026 RE-1 Rechnung 1
