      AndereZu               2928

      _________Soll  ________Haben  Konto___  Nummer

