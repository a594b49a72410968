      Zins%s%n               2600

      _________Soll  ________Haben  Konto___  Nummer

