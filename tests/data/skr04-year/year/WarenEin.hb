        3000.00 EUR                 Bank           5  14.03.2026 Holz
