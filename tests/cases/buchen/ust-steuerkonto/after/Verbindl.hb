      Verbindl               3300

      _________Soll  ________Haben  Konto___  Nummer

         100.00 EUR                 Bank           1  14.03.2026 Nachberechnung
