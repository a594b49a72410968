      Verguetu               6028

      _________Soll  ________Haben  Konto___  Nummer

