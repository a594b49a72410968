      Kasse                  1001

      _________Soll  ________Haben  Konto___  Nummer

      500.00 DM        
                     120.00 DM      Bank      1200
