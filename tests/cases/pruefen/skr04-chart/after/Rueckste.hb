      Rueckste               3000

      _________Soll  ________Haben  Konto___  Nummer

