      Eroeffnu               9010

      _________Soll  ________Haben  Konto___  Nummer

