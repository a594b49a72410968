      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

          100.00 DM                 Kasse          2  11.03.2026 Einzahlung
