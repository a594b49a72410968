      Kapital                2000

      _________Soll  ________Haben  Konto___  Nummer

                       1000.00 EUR  Vortrag        2  Saldenvortrag
         200.00 EUR                 Vortrag        3  Privat
                         50.00 EUR  Vortrag        4  Privat
                        300.00 EUR  Vortrag        5  Gewinnvortrag
