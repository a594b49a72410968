      Kapital                2000

      _________Soll  ________Haben  Konto___  Nummer

                        7130.00 DM  Vortrag        4
