      USt19                  3806

      _________Soll  ________Haben  Konto___  Nummer

                         19.00 EUR  Kasse          2  10.03.2026 RE-1 Rechnung 1
