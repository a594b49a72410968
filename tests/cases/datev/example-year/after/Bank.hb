      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

         500.00 EUR                 Kasse          1  Bareinzahlung
         100.00 EUR                 Erl19          2  Auftrag Schmidt
          19.00 EUR                 USt19          3  Auftrag Schmidt
                        200.00 EUR  WarEin7        4  Waren Lieferant
                         14.00 EUR  VSt7           5  Waren Lieferant
                        500.00 EUR  Kasse          8  Storno zu 1
          10.00 EUR                 Kasse          9  Neues Jahr
