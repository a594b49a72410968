      KfzSteue               7685

      _________Soll  ________Haben  Konto___  Nummer

