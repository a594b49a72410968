      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

                        100.00 EUR  Verbindl       1  14.03.2026 Nachberechnung
                         19.00 EUR  VSt19          2  14.03.2026 Nachberechnung
