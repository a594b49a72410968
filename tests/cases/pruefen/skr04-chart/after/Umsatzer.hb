      Umsatzer               4000

      _________Soll  ________Haben  Konto___  Nummer

                        1190.00 DM  Kasse          3
                        3570.00 DM  Forderun       4
