      PrivEin                2180

      _________Soll  ________Haben  Konto___  Nummer

