      USt19                  3806

      _________Soll  ________Haben  Konto___  Nummer

                         19.01 EUR  Kasse          2  10.03.2026 RE-1 Rechnung 1
                          3.80 EUR  Kasse          3  12.03.2026 Nachtrag
