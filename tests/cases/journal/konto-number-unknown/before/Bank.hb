      Bank                  1200

      _________Soll  ________Haben  Konto___  Nummer
