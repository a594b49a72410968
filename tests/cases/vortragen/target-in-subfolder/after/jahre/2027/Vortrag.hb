      Vortrag                9000

      _________Soll  ________Haben  Konto___  Nummer

                          10.00 DM  Kasse          1  Saldenvortrag
           10.00 DM                 Kapital        2  Saldenvortrag
