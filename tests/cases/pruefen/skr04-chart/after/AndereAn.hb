      AndereAn                500

      _________Soll  ________Haben  Konto___  Nummer

