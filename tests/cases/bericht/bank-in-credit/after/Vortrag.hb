      Vortrag                9000

      _________Soll  ________Haben  Konto___  Nummer

                        500.00 EUR  Kasse          1
         500.00 EUR                 Kapital        2
