      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

         500.00 EUR                 Kasse          1  01.03.2026 Einlage
