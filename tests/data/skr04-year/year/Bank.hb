       20000.00 EUR                 Festkap        1  Einlage
                       2000.00 EUR  Kasse          2  Bargeld
       10000.00 EUR                 Erl19          3  Auftrag Mueller
        1900.00 EUR                 USt19          4  USt Auftrag Mueller
                       3000.00 EUR  WarenEin       5  Holz
                        570.00 EUR  VSt19          6  Vorsteuer Holz
                       1200.00 EUR  Miete          7  Miete Werkstatt
                       2500.00 EUR  Loehne         8  Loehne
                        500.00 EUR  SozAbg         9  Sozialversicherung
                        400.00 EUR  PrivSt        12  Einkommensteuer
