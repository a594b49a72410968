      AbgabenF               6340

      _________Soll  ________Haben  Konto___  Nummer

