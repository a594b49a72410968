      Ausserpl               6210

      _________Soll  ________Haben  Konto___  Nummer

