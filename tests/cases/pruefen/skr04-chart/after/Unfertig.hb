      Unfertig               1040

      _________Soll  ________Haben  Konto___  Nummer

