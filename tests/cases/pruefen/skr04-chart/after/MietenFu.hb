      MietenFu               6835

      _________Soll  ________Haben  Konto___  Nummer

