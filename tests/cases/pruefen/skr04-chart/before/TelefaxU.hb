      TelefaxU               6810

      _________Soll  ________Haben  Konto___  Nummer

