      Verlustv               2978

      _________Soll  ________Haben  Konto___  Nummer

