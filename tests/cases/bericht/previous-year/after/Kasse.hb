      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

         2500.00 DM                 Vortrag        1
                        2000.00 DM  Bank           3
