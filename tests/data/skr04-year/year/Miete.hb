        1200.00 EUR                 Bank           7  14.03.2026 Miete Werkstatt
