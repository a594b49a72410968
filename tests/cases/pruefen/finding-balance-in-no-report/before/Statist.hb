      Statist                9100

      _________Soll  ________Haben  Konto___  Nummer

                          10.00 DM  Kasse          2
           10.00 DM                 Kasse          3
