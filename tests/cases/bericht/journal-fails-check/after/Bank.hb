      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

         5000.00 DM                 Vortrag        2
                        3000.00 DM  Miete          5
