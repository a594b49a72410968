      Festverz                920

      _________Soll  ________Haben  Konto___  Nummer

