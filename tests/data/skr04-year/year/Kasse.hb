        2000.00 EUR                 Bank           2  14.03.2026 Bargeld
                        800.00 EUR  Privat        10  14.03.2026 Privatentnahme
                         60.00 EUR  Telefon       11  14.03.2026 Telefon
