        3000.00 EUR                 Bank           5  Holz
