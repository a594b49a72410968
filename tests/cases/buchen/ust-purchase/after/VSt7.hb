      VSt7                   1401

      _________Soll  ________Haben  Konto___  Nummer

           0.70 EUR                 Bank           3  12.03.2026 ER-5 Fachbuecher
