      Vortrag                9000

      _________Soll  ________Haben  Konto___  Nummer

                        3500.00 DM  Kasse          1
         2500.00 DM                 Kapital        2
         1000.00 DM                 Darlehen       3
