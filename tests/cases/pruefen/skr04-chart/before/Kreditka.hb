      Kreditka               3610

      _________Soll  ________Haben  Konto___  Nummer

