        2500.00 EUR                 Bank           8  Loehne
