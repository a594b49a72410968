      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

         12,50 DM                  Erloese        1
