      Kapital                2000

      _________Soll  ________Haben  Konto___  Nummer

                        1000.00 DM  Kasse          1
