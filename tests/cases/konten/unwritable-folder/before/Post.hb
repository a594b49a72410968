      Post                   1300

      _________Soll  ________Haben  Konto___  Nummer

