      Erloese                4400

      _________Soll  ________Haben  Konto___  Nummer

                         480.00 DM  Kasse          1  10.03.2026 RE-17 Auftrag Schmidt
          480.00 DM                 Kasse          3  12.03.2026 Storno zu 1
                           1.00 DM  Bank           7  14.03.2026
