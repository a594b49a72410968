      Telefon                6805

      _________Soll  ________Haben  Konto___  Nummer

