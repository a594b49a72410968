      Vermoege               3050

      _________Soll  ________Haben  Konto___  Nummer

