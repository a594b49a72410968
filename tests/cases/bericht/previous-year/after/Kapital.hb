      Kapital                2000

      _________Soll  ________Haben  Konto___  Nummer

                        2500.00 DM  Vortrag        2
