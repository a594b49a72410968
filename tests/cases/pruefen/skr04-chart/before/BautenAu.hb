      BautenAu                230

      _________Soll  ________Haben  Konto___  Nummer

