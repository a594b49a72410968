      Miete                  6000

      _________Soll  ________Haben  Konto___  Nummer

