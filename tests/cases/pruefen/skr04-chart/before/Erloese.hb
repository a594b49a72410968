      Erloese                4200

      _________Soll  ________Haben  Konto___  Nummer

                        4500.00 DM  Bank          11
                         480.00 DM  Kasse         14
                        1785.00 DM  Forderun      19
