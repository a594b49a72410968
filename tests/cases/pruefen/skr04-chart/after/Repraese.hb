      Repraese               6630

      _________Soll  ________Haben  Konto___  Nummer

