      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

          500.00 DM                 Vortrag        1
                         200.00 DM  Lieferer       4
         1000.00 DM                 Erloese        5
