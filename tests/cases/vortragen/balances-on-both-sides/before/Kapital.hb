      Kapital                2000

      _________Soll  ________Haben  Konto___  Nummer

                         800.00 DM  Kasse          1
                         120.00 DM  Bank           3
          120.00 DM                 Bank           4
