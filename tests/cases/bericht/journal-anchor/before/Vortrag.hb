      Vortrag                9000

      _________Soll  ________Haben  Konto___  Nummer

                         850.00 DM  Kasse          1
                       12400.00 DM  Bank           2
                        3150.00 DM  Kunden         3
         7130.00 DM                 Kapital        4
         8000.00 DM                 Darlehen       5
         1270.00 DM                 Lieferer       6
