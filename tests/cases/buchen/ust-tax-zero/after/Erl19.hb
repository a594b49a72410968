      Erl19                  4400

      _________Soll  ________Haben  Konto___  Nummer

