      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

        1000.00 EUR                 Kapital        1
                        200.00 EUR  Privat         2
          50.00 EUR                 PrivEin        3
         300.00 EUR                 Erloese        4
