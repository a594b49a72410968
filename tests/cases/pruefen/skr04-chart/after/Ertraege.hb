      Ertraege               4840

      _________Soll  ________Haben  Konto___  Nummer

