      Fremdlei               5900

      _________Soll  ________Haben  Konto___  Nummer

