      Gross                1215752191

      _________Soll  ________Haben  Konto___  Nummer

