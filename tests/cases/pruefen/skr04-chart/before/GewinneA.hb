      GewinneA               7007

      _________Soll  ________Haben  Konto___  Nummer

