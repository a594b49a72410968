      RechtsUn               6825

      _________Soll  ________Haben  Konto___  Nummer

