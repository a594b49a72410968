      Festkapi               2000

      _________Soll  ________Haben  Konto___  Nummer

                        5000.00 DM  Kasse          1
                       20000.00 DM  Bank           2
