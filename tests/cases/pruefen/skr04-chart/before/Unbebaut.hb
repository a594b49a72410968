      Unbebaut                215

      _________Soll  ________Haben  Konto___  Nummer

