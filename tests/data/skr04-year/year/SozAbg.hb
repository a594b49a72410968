         500.00 EUR                 Bank           9  Sozialversicherung
