      Beteilig                820

      _________Soll  ________Haben  Konto___  Nummer

