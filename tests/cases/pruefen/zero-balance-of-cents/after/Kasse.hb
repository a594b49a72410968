      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

            0.10 DM                 Bank           1
            0.20 DM                 Bank           2
                           0.30 DM  Bank           3
