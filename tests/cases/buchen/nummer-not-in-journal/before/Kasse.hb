      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          480.00 DM                 Erloese        1  10.03.2026 RE-17 Auftrag Schmidt
                         100.00 DM  Bank           2  11.03.2026 Einzahlung
                         480.00 DM  Erloese        3  12.03.2026 Storno zu 1
