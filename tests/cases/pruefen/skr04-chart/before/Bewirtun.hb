      Bewirtun               6640

      _________Soll  ________Haben  Konto___  Nummer

