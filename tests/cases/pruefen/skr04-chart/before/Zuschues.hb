      Zuschues               6075

      _________Soll  ________Haben  Konto___  Nummer

