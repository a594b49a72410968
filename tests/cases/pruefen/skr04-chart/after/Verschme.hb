      Verschme                160

      _________Soll  ________Haben  Konto___  Nummer

