      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

         480.00 EUR                 Erloese       43  14.03.2026 Auftrag Schmidt
