      Aussenan                280

      _________Soll  ________Haben  Konto___  Nummer

