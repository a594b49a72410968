      Postbank               1700

      _________Soll  ________Haben  Konto___  Nummer

