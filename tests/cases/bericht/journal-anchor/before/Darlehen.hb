      Darlehen               3150

      _________Soll  ________Haben  Konto___  Nummer

                        8000.00 DM  Vortrag        5
         1000.00 DM                 Bank          22
         1000.00 DM                 Bank          37
