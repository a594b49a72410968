        1200.00 EUR                 Bank           7  Miete Werkstatt
