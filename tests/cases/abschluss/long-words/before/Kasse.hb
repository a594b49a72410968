      Kasse                  1010

      _________Soll  ________Haben  Konto___  Nummer

           99.00 DM
