      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

        20000.00 DM                 Festkapi       2
         3570.00 DM                 Forderun       5
                        1200.00 DM  Warenein       6
                        2500.00 DM  LoehneUn       7
                         800.00 DM  Miete          8
         4500.00 DM                 Erloese       11
                          45.50 DM  ZinsenUn      12
                         123.45 DM  GasStrom      13
         1000.00 DM                 Kasse         15
                        2300.00 DM  Verbindl      17
         1000.00 DM                 Forderun      20
                         150.00 DM  Raumkost      21
          300.00 DM                 Saldenvo      22
