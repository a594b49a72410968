       20000.00 EUR                 Festkap        1  14.03.2026 Einlage
                       2000.00 EUR  Kasse          2  14.03.2026 Bargeld
       10000.00 EUR                 Erl19          3  14.03.2026 Auftrag Mueller
        1900.00 EUR                 USt19          4  14.03.2026 USt Auftrag Mueller
                       3000.00 EUR  WarenEin       5  14.03.2026 Holz
                        570.00 EUR  VSt19          6  14.03.2026 Vorsteuer Holz
                       1200.00 EUR  Miete          7  14.03.2026 Miete Werkstatt
                       2500.00 EUR  Loehne         8  14.03.2026 Loehne
                        500.00 EUR  SozAbg         9  14.03.2026 Sozialversicherung
                        400.00 EUR  PrivSt        12  14.03.2026 Einkommensteuer
