      VSt19                  1406

      _________Soll  ________Haben  Konto___  Nummer

