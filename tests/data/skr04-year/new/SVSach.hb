                        570.00 EUR  VSt19          1  Saldenvortrag
                       1140.00 EUR  Kasse          2  Saldenvortrag
                      21730.00 EUR  Bank           3  Saldenvortrag
       20000.00 EUR                 Festkap        4  Saldenvortrag
                        800.00 EUR  Festkap        5  Privat
                        400.00 EUR  Festkap        6  Privat
        1900.00 EUR                 USt19          7  Saldenvortrag
        2740.00 EUR                 Festkap        8  Gewinnvortrag
