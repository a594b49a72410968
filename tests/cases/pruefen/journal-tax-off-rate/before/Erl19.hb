      Erl19                  4400

      _________Soll  ________Haben  Konto___  Nummer

                        100.00 EUR  Kasse          1  10.03.2026 RE-1 Rechnung 1
