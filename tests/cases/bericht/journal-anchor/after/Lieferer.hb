      Lieferer               3300

      _________Soll  ________Haben  Konto___  Nummer

                        1270.00 DM  Vortrag        6
         1270.00 DM                 Bank           7
                        4380.50 DM  Material       9
         4380.50 DM                 Bank          16
                        6125.80 DM  Material      24
         6125.80 DM                 Bank          30
                        1934.20 DM  Material      42
