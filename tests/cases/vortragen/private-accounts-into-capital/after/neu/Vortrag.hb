      Vortrag                9000

      _________Soll  ________Haben  Konto___  Nummer

                       1150.00 EUR  Kasse          1  Saldenvortrag
        1000.00 EUR                 Kapital        2  Saldenvortrag
                        200.00 EUR  Kapital        3  Privat
          50.00 EUR                 Kapital        4  Privat
         300.00 EUR                 Kapital        5  Gewinnvortrag
