      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

              9999999999999.99 EUR  Erloese   2147483647  14.03.2026
