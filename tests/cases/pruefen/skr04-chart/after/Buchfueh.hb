      Buchfueh               6830

      _________Soll  ________Haben  Konto___  Nummer

