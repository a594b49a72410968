      Kapital                2000

      _________Soll  ________Haben  Konto___  Nummer

                        6000.00 DM  Vortrag        3
