      RentenUn               7327

      _________Soll  ________Haben  Konto___  Nummer

