         500.00 EUR                 Bank           9  14.03.2026 Sozialversicherung
