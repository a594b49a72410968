      Krankeng               6070

      _________Soll  ________Haben  Konto___  Nummer

