      TZVerbin               3180

      _________Soll  ________Haben  Konto___  Nummer

