      Pensions               3010

      _________Soll  ________Haben  Konto___  Nummer

