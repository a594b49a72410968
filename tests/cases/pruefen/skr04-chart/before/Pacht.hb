      Pacht                  6315

      _________Soll  ________Haben  Konto___  Nummer

