      Porto                  6800

      _________Soll  ________Haben  Konto___  Nummer

           35.50 DM                 Kasse       1000
