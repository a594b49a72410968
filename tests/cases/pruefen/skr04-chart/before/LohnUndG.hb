      LohnUndG               3790

      _________Soll  ________Haben  Konto___  Nummer

