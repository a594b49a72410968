                        1270.00 DM  Vortrag        6  14.03.2026
         1270.00 DM                 Bank           7  14.03.2026
                        4380.50 DM  Material       9  14.03.2026
         4380.50 DM                 Bank          16  14.03.2026
                        6125.80 DM  Material      24  14.03.2026
         6125.80 DM                 Bank          30  14.03.2026
                        1934.20 DM  Material      42  14.03.2026
