      Ausserge               2280

      _________Soll  ________Haben  Konto___  Nummer

