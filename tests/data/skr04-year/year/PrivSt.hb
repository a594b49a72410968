         400.00 EUR                 Bank          12  14.03.2026 Einkommensteuer
