      Solidari               7607

      _________Soll  ________Haben  Konto___  Nummer

