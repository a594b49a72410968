      Kapital                1900

      _________Soll  ________Haben  Konto___  Nummer

                         300.00 DM
