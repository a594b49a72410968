      K7999                  7999

      _________Soll  ________Haben  Konto___  Nummer

          100.00 DM
