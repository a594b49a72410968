      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

