      Provisio               4500

      _________Soll  ________Haben  Konto___  Nummer

