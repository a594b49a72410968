      Computer                610

      _________Soll  ________Haben  Konto___  Nummer

