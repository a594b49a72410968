      AlsAufwa               1920

      _________Soll  ________Haben  Konto___  Nummer

