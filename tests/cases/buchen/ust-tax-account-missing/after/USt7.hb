      USt7                   3801

      _________Soll  ________Haben  Konto___  Nummer

