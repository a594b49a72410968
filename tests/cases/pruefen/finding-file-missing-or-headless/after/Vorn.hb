      Vorn                   1500

Haben vor Soll
      _________Soll  ________Haben  Konto___  Nummer

            9.00 DM                 Kasse          7
