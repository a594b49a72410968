      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

         500.00 EUR                 Kasse          1  01.03.2026 Einlage
                         10.00 EUR  Aufwand        2  12.03.2026 ER-5 Fachbuecher
                          0.70 EUR  VSt7           3  12.03.2026 ER-5 Fachbuecher
