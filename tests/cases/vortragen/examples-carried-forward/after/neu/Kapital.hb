      Kapital                2000

      _________Soll  ________Haben  Konto___  Nummer

                        7130.00 DM  Vortrag        4  Saldenvortrag
         9000.00 DM                 Vortrag        5  Privat
                       14261.10 DM  Vortrag        8  Gewinnvortrag
