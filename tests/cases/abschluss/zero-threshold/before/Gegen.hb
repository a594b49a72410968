      Gegen                  1020

      _________Soll  ________Haben  Konto___  Nummer

           0.005 DM
