      Ausgl                  6000

      _________Soll  ________Haben  Konto___  Nummer

            8.00 DM
