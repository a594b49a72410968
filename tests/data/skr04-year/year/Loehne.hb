        2500.00 EUR                 Bank           8  14.03.2026 Loehne
