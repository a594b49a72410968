      Erl16                  4340

      _________Soll  ________Haben  Konto___  Nummer

