      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

           50.00 DM                 Erloese        1
