      Erloese                8400

      _________Soll  ________Haben  Konto___  Nummer

                        3.00 Verrechnungsein  Kasse     1  14.03.2026
