      Abgrenz                8100

      _________Soll  ________Haben  Konto___  Nummer

                         250.00 DM  Kasse          1
