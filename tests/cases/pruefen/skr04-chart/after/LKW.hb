      LKW                     540

      _________Soll  ________Haben  Konto___  Nummer

