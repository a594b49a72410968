      Vortrag                9000

      _________Soll  ________Haben  Konto___  Nummer

                        1000.00 DM  Kasse          1
                        5000.00 DM  Bank           2
         6000.00 DM                 Kapital        3
