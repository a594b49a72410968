      Darlehen               3150

      _________Soll  ________Haben  Konto___  Nummer

                        1000.00 DM  Kasse          5
