        2000.00 EUR                 Bank           2  Bargeld
                        800.00 EUR  Privat        10  Privatentnahme
                         60.00 EUR  Telefon       11  Telefon
