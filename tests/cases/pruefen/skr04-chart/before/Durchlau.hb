      Durchlau               1370

      _________Soll  ________Haben  Konto___  Nummer

