      Verkaufs               6770

      _________Soll  ________Haben  Konto___  Nummer

