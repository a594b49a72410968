      Energies               5190

      _________Soll  ________Haben  Konto___  Nummer

