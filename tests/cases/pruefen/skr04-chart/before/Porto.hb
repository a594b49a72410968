      Porto                  6800

      _________Soll  ________Haben  Konto___  Nummer

           12.60 DM                 Kasse         10
