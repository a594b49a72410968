      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

         1000.00 DM                 Vortrag        1
          400.00 DM                 Erloese        4
