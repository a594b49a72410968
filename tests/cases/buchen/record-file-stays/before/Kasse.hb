      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

