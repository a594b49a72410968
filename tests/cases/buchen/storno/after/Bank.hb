      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

          100.00 DM                 Kasse          2  11.03.2026 Einzahlung
                         100.00 DM  Kasse          4  21.03.2026 Storno zu 2 Irrtum
