      VSt19                  1406

      _________Soll  ________Haben  Konto___  Nummer

          19.00 EUR                 Bank           2  14.03.2026 Nachberechnung
