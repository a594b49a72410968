      Kapital                2000

      _________Soll  ________Haben  Konto___  Nummer

                         800.00 DM  Vortrag        3  Saldenvortrag
