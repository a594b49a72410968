      Porto                  6800

      _________Soll  ________Haben  Konto___  Nummer

             0.5 DM
