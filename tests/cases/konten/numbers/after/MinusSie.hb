      MinusSie             -123456

      _________Soll  ________Haben  Konto___  Nummer

