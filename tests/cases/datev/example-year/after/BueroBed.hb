      BueroBed               6815

      _________Soll  ________Haben  Konto___  Nummer

          20.00 EUR                 Kasse          6  Büromaterial "Müller"
