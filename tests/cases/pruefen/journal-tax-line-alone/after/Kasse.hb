      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

         100.00 EUR                 Erl19          1  10.03.2026 RE-1 Rechnung 1
          19.01 EUR                 USt19          2  10.03.2026 RE-1 Rechnung 1
           3.80 EUR                 USt19          3  12.03.2026 Nachtrag
