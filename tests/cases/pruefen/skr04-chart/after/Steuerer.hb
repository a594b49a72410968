      Steuerer               1440

      _________Soll  ________Haben  Konto___  Nummer

