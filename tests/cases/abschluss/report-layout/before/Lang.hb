      Forderungen     1400

      _________Soll  ________Haben  Konto___  Nummer

           9.995 X
