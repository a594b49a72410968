      KfzVersi               6520

      _________Soll  ________Haben  Konto___  Nummer

