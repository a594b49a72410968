      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

3.00 Verrechnungsein                Erloese        1  14.03.2026
