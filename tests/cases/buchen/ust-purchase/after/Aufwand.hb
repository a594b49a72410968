      Aufwand                6300

      _________Soll  ________Haben  Konto___  Nummer

          10.00 EUR                 Bank           2  12.03.2026 ER-5 Fachbuecher
