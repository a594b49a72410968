      Geleiste                700

      _________Soll  ________Haben  Konto___  Nummer

