      Rueckdec                990

      _________Soll  ________Haben  Konto___  Nummer

