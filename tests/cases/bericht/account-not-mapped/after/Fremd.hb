      Fremd                  8100

      _________Soll  ________Haben  Konto___  Nummer

           30.00 DM                 Kasse          2
