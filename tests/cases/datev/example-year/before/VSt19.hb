      VSt19                  1406

      _________Soll  ________Haben  Konto___  Nummer

           3.80 EUR                 Kasse          7  Vorsteuer von Hand
