      Erloese                8400

      _________Soll  ________Haben  Konto___  Nummer

9999999999999.99 EUR                Kasse     2147483647  14.03.2026
