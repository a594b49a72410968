      Kapital                2000

      _________Soll  ________Haben  Konto___  Nummer

                        500.00 EUR  Vortrag        2
