      NichtSte               4690

      _________Soll  ________Haben  Konto___  Nummer

