      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

         3500.00 DM                 Vortrag        1
                        2000.00 DM  Bank           4
                        1000.00 DM  Darlehen       7
