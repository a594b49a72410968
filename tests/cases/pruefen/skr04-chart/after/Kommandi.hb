      Kommandi               2050

      _________Soll  ________Haben  Konto___  Nummer

