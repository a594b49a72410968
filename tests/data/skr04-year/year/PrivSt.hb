         400.00 EUR                 Bank          12  Einkommensteuer
