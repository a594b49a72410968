                      20000.00 EUR  SVSach         4  Saldenvortrag
         800.00 EUR                 SVSach         5  Privat
         400.00 EUR                 SVSach         6  Privat
                       2740.00 EUR  SVSach         8  Gewinnvortrag
