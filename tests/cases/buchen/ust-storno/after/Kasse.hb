      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

         100.00 EUR                 Erl19          1  10.03.2026 RE-1 Rechnung 1
          19.00 EUR                 USt19          2  10.03.2026 RE-1 Rechnung 1
                        100.00 EUR  Erl19          3  20.03.2026 Storno zu 1 Irrtum
                         19.00 EUR  USt19          4  20.03.2026 Storno zu 2 Irrtum
