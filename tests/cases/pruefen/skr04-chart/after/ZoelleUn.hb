      ZoelleUn               5840

      _________Soll  ________Haben  Konto___  Nummer

