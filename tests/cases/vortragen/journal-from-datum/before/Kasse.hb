      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

         1000.00 DM                 Kapital        1
                         300.00 DM  Miete          2
