      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

         1000.00 DM                 Vortrag        1
         2000.00 DM                 Erloese        3
                         500.00 DM  Miete          4
         1000.00 DM                 Darlehen       5
