      Innergem               4130

      _________Soll  ________Haben  Konto___  Nummer

