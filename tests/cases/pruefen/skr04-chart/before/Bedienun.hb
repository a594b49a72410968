      Bedienun               6045

      _________Soll  ________Haben  Konto___  Nummer

