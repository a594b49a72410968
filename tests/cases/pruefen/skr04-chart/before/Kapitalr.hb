      Kapitalr               2920

      _________Soll  ________Haben  Konto___  Nummer

