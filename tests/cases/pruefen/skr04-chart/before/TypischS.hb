      TypischS                830

      _________Soll  ________Haben  Konto___  Nummer

