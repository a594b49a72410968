      Vertrieb               6994

      _________Soll  ________Haben  Konto___  Nummer

