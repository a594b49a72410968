      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

         500.00 EUR                 Vortrag        1
                        200.00 EUR  Lieferer       4
        1000.00 EUR                 Erloese        5
