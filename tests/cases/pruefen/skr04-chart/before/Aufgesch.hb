      Aufgesch               3850

      _________Soll  ________Haben  Konto___  Nummer

