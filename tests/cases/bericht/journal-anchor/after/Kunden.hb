      Kunden                 1200

      _________Soll  ________Haben  Konto___  Nummer

         3150.00 DM                 Vortrag        3
                        3150.00 DM  Bank           8
        14900.00 DM                 Erloese       10
                       14900.00 DM  Bank          15
        12750.00 DM                 Erloese       18
                       12750.00 DM  Bank          25
        19860.00 DM                 Erloese       27
                       17000.00 DM  Bank          32
         8400.00 DM                 Erloese       33
