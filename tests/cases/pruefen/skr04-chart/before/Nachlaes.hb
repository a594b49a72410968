      Nachlaes               5700

      _________Soll  ________Haben  Konto___  Nummer

