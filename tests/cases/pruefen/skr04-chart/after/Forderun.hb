      Forderun               1200

      _________Soll  ________Haben  Konto___  Nummer

         3570.00 DM                 Umsatzer       4
                        3570.00 DM  Bank           5
         1785.00 DM                 Erloese       19
                        1000.00 DM  Bank          20
