      Erloese                4000

      _________Soll  ________Haben  Konto___  Nummer

                          1e999 DM  Kasse          1
Notiz
