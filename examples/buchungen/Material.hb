         4380.50 DM                 Lieferer       9  14.03.2026
          212.35 DM                 Kasse         17  14.03.2026
         6125.80 DM                 Lieferer      24  14.03.2026
         1934.20 DM                 Lieferer      42  14.03.2026
