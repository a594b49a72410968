      Variable               2010

      _________Soll  ________Haben  Konto___  Nummer

