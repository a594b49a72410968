      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          250.00 DM                 Abgrenz        1
           10.00 DM                 Statist        2
                          10.00 DM  Statist        3
